# qorvel-windows-x64.zip in the build folder, made by scripts/windows/package.sh
# from the two programs and the Qt for MinGW they were built against.
cmake_path(GET Qt6_DIR PARENT_PATH qt_cmake_dir)
cmake_path(GET qt_cmake_dir PARENT_PATH qt_lib_dir)
cmake_path(GET qt_lib_dir PARENT_PATH qt_prefix)
set(QORVEL_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/qorvel-windows-x64.zip)
set(package_script ${PROJECT_SOURCE_DIR}/scripts/windows/package.sh)
add_custom_command(OUTPUT ${QORVEL_WINDOWS_ZIP}
  COMMAND ${package_script} ${QORVEL_WINDOWS_ZIP} ${qt_prefix} $<TARGET_FILE:qorvel> $<TARGET_FILE:qorvel-table>
  DEPENDS qorvel qorvel-table ${package_script} ${PROJECT_SOURCE_DIR}/scripts/windows/README-ja.txt
  COMMENT "Packaging qorvel-windows-x64.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${QORVEL_WINDOWS_ZIP})
