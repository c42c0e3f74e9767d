# Writes the ABI baseline of the shared library LIBRARY to OUTPUT, with the
# source folder SOURCE_DIR left out of the paths it records, so that the
# baseline does not depend on where the tree was checked out.
#
#   cmake -DABIDW=<abidw> -DLIBRARY=<file> -DSOURCE_DIR=<dir> -DOUTPUT=<file>
#         -P WriteAbiBaseline.cmake

execute_process(
  COMMAND "${ABIDW}" --no-corpus-path --no-comp-dir-path --no-show-locs
          --type-id-style hash "${LIBRARY}"
  RESULT_VARIABLE status OUTPUT_VARIABLE abi ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "abidw ${LIBRARY} failed:\n${err}")
endif()
string(REPLACE "'${SOURCE_DIR}/" "'" abi "${abi}")
file(WRITE "${OUTPUT}" "${abi}")
