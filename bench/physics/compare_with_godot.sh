#!/bin/sh
# Runs the box-stack physics steps of physics_bench and of the Godot 3 peer
# projects (Bullet and Godot physics backends) interleaved, game, peer, game,
# peer..., and prints one table of medians with the ratio to the better peer.
#
#   bench/physics/compare_with_godot.sh [runs] [peer dir]
#   taskset -c 0,1 bench/physics/compare_with_godot.sh 3    # on two cores
#
# Needs a release build with benchmarks (build/release/bench/physics/physics_bench,
# or PHYSICS_BENCH=path for another build),
# Debian's godot3 and Xvfb, which are for measuring only: the game does not
# depend on them. The peer projects are copied to a temporary folder, since
# Godot writes its import cache beside a project.
set -eu
runs=${1:-3}
peers=${2:-../shared/peers/godot3}
bench=${PHYSICS_BENCH:-build/release/bench/physics/physics_bench}
[ -x "$bench" ] || { echo "no $bench: build the release preset first" >&2; exit 1; }
command -v godot3 >/dev/null || { echo "godot3 is not installed (apt-get install godot3 xvfb)" >&2; exit 1; }
[ -d "$peers/godot-phys" ] || { echo "no peer projects in $peers" >&2; exit 1; }

work=$(mktemp -d)
display=:$((70 + $$ % 20))
Xvfb "$display" -screen 0 640x480x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT INT TERM
cp -r "$peers/godot-phys" "$peers/godot-phys-gp" "$work/"
sleep 1

for i in $(seq "$runs"); do
    for n in 100 500 2000; do
        "$bench" --benchmark_filter="BM_BoxesStep/$n/" 2>/dev/null | grep '^physics_step' >>"$work/game.txt"
        for p in godot-phys godot-phys-gp; do
            DISPLAY=$display N=$n godot3 --audio-driver Dummy --fixed-fps 60 --disable-render-loop \
                --path "$work/$p" 2>/dev/null | grep '^godot_physics' | sed "s/^/$p /" >>"$work/peer.txt"
        done
    done
done

awk '
function median(list,    n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function field(name,    i, kv) {
    for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
    return ""
}
FILENAME ~ /game/ { n = field("boxes"); gf[n] = gf[n] " " field("falling_ms"); gs[n] = gs[n] " " field("settled_ms") }
FILENAME ~ /peer/ { n = field("n"); k = $1; pf[k, n] = pf[k, n] " " field("ms_step_fall"); ps[k, n] = ps[k, n] " " field("ms_step_settled") }
END {
    printf "| boxes | game falling / settled ms | Godot Bullet | Godot physics | ratio to the better |\n"
    printf "|---|---|---|---|---|\n"
    split("100 500 2000", sizes, " ")
    for (s = 1; s <= 3; s++) {
        n = sizes[s]
        f = median(gf[n]); t = median(gs[n])
        bf = median(pf["godot-phys", n]); bs = median(ps["godot-phys", n])
        hf = median(pf["godot-phys-gp", n]); hs = median(ps["godot-phys-gp", n])
        bestf = bf < hf ? bf : hf; bests = bs < hs ? bs : hs
        printf "| %d | %.3f / %.3f | %.3f / %.3f | %.3f / %.3f | %.2f / %.2f |\n", n, f, t, bf, bs, hf, hs, f / bestf, t / bests
    }
}' "$work/game.txt" "$work/peer.txt"
