include(${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake)

# Makes the library of the current folder from all its sources: src/engine/base gives engine_base.
#   vesk_library([USES third-party targets...] [EXCEPT regular expression of sources to leave out])
function(vesk_library)
  cmake_parse_arguments(arg "" EXCEPT USES ${ARGN})
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE / _ name ${layer})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
  endif()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PUBLIC ${VESK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${arg_USES})

  vesk_layers_below(${layer} below)
  list(TRANSFORM below REPLACE / _)
  list(REVERSE below)
  foreach(lower IN LISTS below)
    if(TARGET ${lower})
      target_link_libraries(${name} PUBLIC ${lower})
    endif()
  endforeach()
endfunction()

add_custom_target(layer_check ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/src -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
  COMMENT "Checking the layers")
