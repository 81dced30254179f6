# The JNI backend's tests run a real JVM (the JDK's libjvm, started by the
# test) against the Java test doubles of tests/java, compiled here with
# javac. They are built when CMake found a JDK (services/jni/jni.cmake) and
# named jni.*, so `ctest -R jni` runs them.
if(NOT TARGET services_jni)
  return()
endif()

file(GLOB_RECURSE java_doubles CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/java/*.java)
set(java_classes ${CMAKE_CURRENT_BINARY_DIR}/java-classes)
set(java_stamp ${CMAKE_CURRENT_BINARY_DIR}/java-classes.stamp)
add_custom_command(
  OUTPUT ${java_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${java_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${java_classes} ${java_doubles}
  COMMAND ${CMAKE_COMMAND} -E touch ${java_stamp}
  DEPENDS ${java_doubles}
  COMMENT "Compiling the Java test doubles"
  VERBATIM)
add_custom_target(java_test_doubles ALL DEPENDS ${java_stamp})

file(GLOB_RECURSE jni_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/services/jni/*.cpp)
add_executable(services_jni_tests ${jni_test_sources})
# The game's own use of the ads (the shop's videos, the win menu's
# interstitial) is tested here too: the game is linked in.
target_link_libraries(services_jni_tests PRIVATE services_jni app_core GTest::gtest GTest::gtest_main GTest::gmock)
# Test helpers are named from the top of the tree (tests/...).
target_include_directories(services_jni_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(services_jni_tests PRIVATE
  BL_JAVA_TEST_CLASSPATH="${java_classes}"
  BL_CLI_PATH="$<TARGET_FILE:bubble-lanterns>"
  BL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
  BL_CONTENT_DIR="${BL_CONTENT_DIR}"
  BL_ASSETS_DIR="${BL_ASSETS_DIR}")
add_dependencies(services_jni_tests java_test_doubles bubble-lanterns)
# The JVM handles SIGSEGV itself (null checks, safepoints); the sanitizers
# must leave that signal to it.
gtest_discover_tests(services_jni_tests TEST_PREFIX "jni." DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0")
