# The sample's server speaks WebSocket through its npm packages: installed with every build when its lock file
# changes, since tests and the sample start the server.
set(VESK_SERVER ${PROJECT_SOURCE_DIR}/sample/server)
add_custom_command(OUTPUT ${VESK_SERVER}/node_modules/.package-lock.json
  COMMAND npm ci --ignore-scripts --no-audit --no-fund --silent
  WORKING_DIRECTORY ${VESK_SERVER} DEPENDS ${VESK_SERVER}/package.json ${VESK_SERVER}/package-lock.json
  COMMENT "Installing the sample server's packages")
add_custom_target(server_packages ALL DEPENDS ${VESK_SERVER}/node_modules/.package-lock.json)
