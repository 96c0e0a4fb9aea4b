# Runs at install time, after the files are in place: records the installation in the machine
# hive, merged into an existing registry.ini, and creates the shared documents folder.
# Set by the install step before this script: STORMCREST_HIVE_SETUP (the program),
# STORMCREST_HIVE_FOLDER, STORMCREST_DATADIR, STORMCREST_DOCUMENTS_DIR, STORMCREST_VERSION,
# STORMCREST_CONFIGURED_PREFIX, STORMCREST_PACKAGE_HIVE.
if(IS_ABSOLUTE "${STORMCREST_DATADIR}")
  set(app_path "${STORMCREST_DATADIR}/stormcrest/")
else()
  set(app_path "${CMAKE_INSTALL_PREFIX}/${STORMCREST_DATADIR}/stormcrest/")
endif()
if(NOT CMAKE_INSTALL_PREFIX STREQUAL STORMCREST_CONFIGURED_PREFIX)
  # The programs were built to read the hive below the configured prefix, not the one given now.
  message(WARNING "Installing into ${CMAKE_INSTALL_PREFIX}, but the programs read the machine hive "
                  "from ${STORMCREST_HIVE_FOLDER}; configure with -DCMAKE_INSTALL_PREFIX instead.")
endif()

set(documents_option)
if(STORMCREST_PACKAGE_HIVE)
  # The package's hive is a configuration file: what it holds is told at its top.
  set(hive_file "$ENV{DESTDIR}${STORMCREST_HIVE_FOLDER}/registry.ini")
  if(NOT EXISTS "${hive_file}")
    file(READ "${CMAKE_CURRENT_LIST_DIR}/deb/registry-header.ini" header)
    file(WRITE "${hive_file}" "${header}")
  endif()
  set(documents_option --without-documents)
elseif(NOT STORMCREST_DOCUMENTS_DIR STREQUAL "")
  set(documents_option --documents "${STORMCREST_DOCUMENTS_DIR}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "STORMCREST_MACHINE_HIVE=$ENV{DESTDIR}${STORMCREST_HIVE_FOLDER}"
          "${STORMCREST_HIVE_SETUP}" --app-path "${app_path}"
          --display-version "${STORMCREST_VERSION}" ${documents_option} --destdir "$ENV{DESTDIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not record the installation in the machine hive "
                      "$ENV{DESTDIR}${STORMCREST_HIVE_FOLDER}/registry.ini (see above).")
endif()
# The package ships the hive as one of its files.
if(STORMCREST_PACKAGE_HIVE)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${hive_file}")
endif()
