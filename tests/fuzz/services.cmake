# Fuzz targets for the platform services' parsers, one executable per
# tests/fuzz/services_<name>_fuzz.cpp, with seeds in corpus/<name>/.
# Include this from a clang build whose flags already instrument the code
# (-fsanitize=fuzzer-no-link plus the sanitizers); each target adds the
# libFuzzer main. Without clang's libFuzzer nothing is added.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
check_cxx_source_compiles(
  "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
  BL_SERVICES_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT BL_SERVICES_HAVE_LIBFUZZER)
  return()
endif()

file(GLOB services_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/services_*_fuzz.cpp)
foreach(src ${services_fuzz_sources})
  get_filename_component(target ${src} NAME_WE)
  add_executable(${target} ${src})
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_link_libraries(${target} PRIVATE services)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()
