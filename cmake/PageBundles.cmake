# Pages are bundled from the sample's page runtime and the npm packages of sample/pages.
set(VESK_PAGES ${PROJECT_SOURCE_DIR}/sample/pages)

# Installs the page packages with npm when the lock file changes; once per build.
function(vesk_page_packages)
  if(TARGET page_packages)
    return()
  endif()
  add_custom_command(OUTPUT ${VESK_PAGES}/node_modules/.package-lock.json
    COMMAND npm ci --ignore-scripts --no-audit --no-fund --silent
    WORKING_DIRECTORY ${VESK_PAGES} DEPENDS ${VESK_PAGES}/package.json ${VESK_PAGES}/package-lock.json
    COMMENT "Installing the page packages")
  add_custom_target(page_packages DEPENDS ${VESK_PAGES}/node_modules/.package-lock.json)
endfunction()

# Bundles the page `entry` into `output` before `target` builds.
function(vesk_page_bundle target entry output)
  vesk_page_packages()
  file(GLOB runtime CONFIGURE_DEPENDS ${VESK_PAGES}/runtime/*.js)
  get_filename_component(name ${output} NAME_WE)
  add_custom_command(OUTPUT ${output}
    COMMAND node ${VESK_PAGES}/build.js ${entry} ${output}
    DEPENDS ${VESK_PAGES}/build.js ${VESK_PAGES}/package-lock.json ${runtime} ${entry}
    COMMENT "Bundling the page ${name}")
  add_custom_target(${target}_${name} DEPENDS ${output})
  add_dependencies(${target}_${name} page_packages)
  add_dependencies(${target} ${target}_${name})
endfunction()
