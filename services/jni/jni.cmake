# The JNI backend, built only when CMake finds a JDK (OpenJDK 17 from
# scripts/install-deps). FindJNI looks under JAVA_HOME; when that is unset,
# the JDK that owns the javac on the PATH is taken.
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(BL_JAVAC_ON_PATH javac)
  if(BL_JAVAC_ON_PATH)
    file(REAL_PATH "${BL_JAVAC_ON_PATH}" javac_real)
    get_filename_component(jdk_bin "${javac_real}" DIRECTORY)
    get_filename_component(jdk_home "${jdk_bin}" DIRECTORY)
    set(ENV{JAVA_HOME} "${jdk_home}")
  endif()
endif()
find_package(JNI COMPONENTS JVM)
find_package(Java COMPONENTS Development)

if(NOT (JNI_FOUND AND Java_JAVAC_EXECUTABLE))
  message(STATUS "No JDK found: the JNI backend and its tests are not built")
  return()
endif()
message(STATUS "JNI backend: ${JAVA_JVM_LIBRARY}")

# The Java half of the listener proxies, compiled and embedded as bytes.
set(glue_src ${CMAKE_CURRENT_SOURCE_DIR}/jni/java/com/bubblelanterns/bridge/NativeListener.java)
set(glue_dir ${CMAKE_CURRENT_BINARY_DIR}/jni_glue)
set(glue_header ${glue_dir}/NativeListenerClass.h)
add_custom_command(
  OUTPUT ${glue_header}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -Xlint:-options -d ${glue_dir}/classes ${glue_src}
  COMMAND ${CMAKE_COMMAND} -DCLASS=${glue_dir}/classes/com/bubblelanterns/bridge/NativeListener.class
          -DOUT=${glue_header} -DNAME=kNativeListenerClass -P ${CMAKE_CURRENT_SOURCE_DIR}/jni/EmbedClass.cmake
  DEPENDS ${glue_src} ${CMAKE_CURRENT_SOURCE_DIR}/jni/EmbedClass.cmake
  COMMENT "Compiling the native listener glue class"
  VERBATIM)

file(GLOB SERVICES_JNI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jni/*.cpp)
add_library(services_jni STATIC ${SERVICES_JNI_SOURCES} ${glue_header})
target_include_directories(services_jni PRIVATE ${glue_dir})
target_include_directories(services_jni SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
target_link_libraries(services_jni PUBLIC services PRIVATE ${CMAKE_DL_LIBS})
# The JVM is loaded when a tool asks for one, so the game itself runs on
# machines without a JDK.
target_compile_definitions(services_jni PRIVATE BL_LIBJVM_PATH="${JAVA_JVM_LIBRARY}")
