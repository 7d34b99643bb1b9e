# Writes a C++ source that holds a file's bytes as an array, with two functions that hand them out:
#   cmake -DINPUT=<file> -DOUTPUT=<.cpp> -DNAME=<function name> -DHEADER=<header to include> -P embed_file.cmake
# gives  const uint8_t* NAME();  size_t NAMESize();
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Made by cmake/embed_file.cmake from ${INPUT}; not to be edited.\n#include \"${HEADER}\"\n\n"
     "namespace {\nconst uint8_t bytes[${size}] = {\n${bytes}\n};\n} // namespace\n\n"
     "const uint8_t* ${NAME}() { return bytes; }\nsize_t ${NAME}Size() { return sizeof(bytes); }\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
