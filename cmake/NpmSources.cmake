# Fetches the tarball of an npm package with npm's own client, checks its SHA-256 and unpacks it once per build
# folder. Only packages whose sources the build compiles come this way; nothing is kept in the repository.
#   vesk_npm_sources(name@version sha256 result)   sets `result` to the unpacked package folder
function(vesk_npm_sources spec sha256 result)
  string(REPLACE "@" "-" stem ${spec})
  set(root ${CMAKE_BINARY_DIR}/npm)
  set(folder ${root}/${stem})
  if(NOT EXISTS ${folder}/checked)
    find_program(NPM npm REQUIRED)
    file(MAKE_DIRECTORY ${root})
    execute_process(COMMAND ${NPM} pack --ignore-scripts --silent ${spec}
                    WORKING_DIRECTORY ${root} RESULT_VARIABLE status OUTPUT_VARIABLE tarball ERROR_VARIABLE errors
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT EXISTS ${root}/${tarball})
      message(FATAL_ERROR "npm could not fetch ${spec}: ${errors}")
    endif()
    file(SHA256 ${root}/${tarball} actual)
    if(NOT actual STREQUAL sha256)
      file(REMOVE ${root}/${tarball})
      message(FATAL_ERROR "${spec}: the tarball's SHA-256 is ${actual}, not ${sha256}")
    endif()
    file(REMOVE_RECURSE ${folder})
    file(ARCHIVE_EXTRACT INPUT ${root}/${tarball} DESTINATION ${folder})
    file(REMOVE ${root}/${tarball})
    file(TOUCH ${folder}/checked)
  endif()
  set(${result} ${folder}/package PARENT_SCOPE)
endfunction()
