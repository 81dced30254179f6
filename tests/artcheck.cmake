# Every art file renders through SDL_image, and the bubble centres match the
# palette in the art README.
if(TARGET artcheck)
  add_test(NAME art_renders COMMAND artcheck ${BL_ASSETS_DIR}/art)
endif()

# The art is generated: the committed files must be exactly what the
# generator makes, so a hand edit cannot drift from its source.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME art_matches_generator
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.py --check ${BL_ASSETS_DIR}/art)
endif()
