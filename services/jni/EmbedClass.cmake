# Writes a compiled Java class as a C++ byte array: cmake -DCLASS=... -DOUT=... -DNAME=... -P EmbedClass.cmake
file(READ "${CLASS}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}" "// Made by the build from the Java source of the class; do not edit.\n#pragma once\n\nstatic const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n")
