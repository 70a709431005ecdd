# The host program opens a file whose name lies outside the user's ANSI code page (Japanese
# on a Western system): its manifest makes the process's code page UTF-8.
#   cmake -DPROGRAM=mp2mconfig -DEMULATOR=wine64|"" -DWORK=dir -DSETTINGS=file
#         -P any_file_name_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(name "${WORK}/設定.cfg")
file(COPY_FILE ${SETTINGS} ${name})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} show ${name}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE exit_code)
if(NOT exit_code STREQUAL "0" OR NOT out MATCHES "mplex_type += 4")
  message(FATAL_ERROR "mp2mconfig show ${name}: exit ${exit_code}\n${out}${err}")
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} convert ${name} "${WORK}/写し.cfg"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE exit_code)
if(NOT exit_code STREQUAL "0" OR NOT EXISTS "${WORK}/写し.cfg")
  message(FATAL_ERROR "mp2mconfig convert to 写し.cfg: exit ${exit_code}\n${out}${err}")
endif()
