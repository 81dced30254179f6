# Tests of the desktop backend (engine/sdl) and of what is built on it (the
# screenshot command, keyboard play) link it when this build has it.
foreach(t engine_tests app_tests)
  if(TARGET engine_sdl AND TARGET ${t})
    # PkgConfig::SDL2 for the tests of engine/sdl's own types (DrawList).
    target_link_libraries(${t} PRIVATE engine_sdl PkgConfig::SDL2)
    target_compile_definitions(${t} PRIVATE BL_HAVE_SDL=1)
  endif()
endforeach()
