# The guide panel's pictures are shots of the game's own scenes: the game
# renders them itself right after it is built (an offscreen window, a fresh
# data folder, an input script from assets/guide) into <build>/baked/guide,
# and renders a page again only when its script, a scene or a template
# changes. Sanitizer and phone builds skip them; the guide then shows a
# stand-in of the same size.
set(GAME_BAKED_DIR ${CMAKE_BINARY_DIR}/baked)
target_compile_definitions(game PRIVATE GAME_BAKED_DIR="${GAME_BAKED_DIR}")

if(NOT GAME_SANITIZE AND NOT ANDROID)
  file(GLOB_RECURSE guide_scene_files CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/assets/scenes/*.json ${CMAKE_SOURCE_DIR}/assets/resources/*.json)
  # page, scene, frames, extra option
  set(guide_pages
      "1|Scene City|130|--touch"
      "2|Scene City|580|"
      "3|Scene City|220|"
      "5|exterior|580|"
      "6|exterior|1110|"
      "7|exterior|1615|")
  set(guide_outputs)
  foreach(entry ${guide_pages})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 page)
    list(GET fields 1 scene)
    list(GET fields 2 frames)
    list(LENGTH fields count)
    set(extra)
    if(count GREATER 3)
      list(GET fields 3 extra)
    endif()
    set(script ${CMAKE_SOURCE_DIR}/assets/guide/page${page}.txt)
    set(out ${GAME_BAKED_DIR}/guide/page${page}.png)
    set(data ${CMAKE_BINARY_DIR}/baked-data/page${page})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_BAKED_DIR}/guide
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
              MESA_SHADER_CACHE_DISABLE=true
              $<TARGET_FILE:horror> --scene ${scene} --frames ${frames} --script ${script} ${extra}
              --size 480x270 --data ${data} --assets ${CMAKE_SOURCE_DIR}/assets --quiet --screenshot ${out}
      DEPENDS horror ${script} ${guide_scene_files}
      COMMENT "Rendering guide picture ${page} from ${scene}"
      VERBATIM)
    list(APPEND guide_outputs ${out})
  endforeach()
  add_custom_target(guide_pictures ALL DEPENDS ${guide_outputs})
endif()
