#pragma once
// A linked GL program. Build errors go to the console with the driver's log.
#include <cstdint>
#include <string>

namespace eng::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Bodies without a #version line; the header for the context is added.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
               const std::string& defines = {});
    bool valid() const { return program_ != 0; }
    unsigned id() const { return program_; }
    int Location(const char* uniform) const;
    void Use() const;

private:
    unsigned program_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace eng::gl
