# Small Java classes of the tests' own, in a jar for the virtual machine.
find_package(Java REQUIRED COMPONENTS Development)
include(UseJava)
file(GLOB_RECURSE java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/engine/java/classes/*.java)
add_jar(java_test_classes SOURCES ${java_sources} OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
get_target_property(java_test_jar java_test_classes JAR_FILE)
add_dependencies(${suite} java_test_classes)
target_compile_definitions(${suite} PRIVATE "JAVA_TEST_CLASSES=\"${java_test_jar}\"")
# The leak checker cannot walk the virtual machine's threads at the end of the process. The tests' own check
# still counts the client's objects.
set_tests_properties(${suite} PROPERTIES ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
