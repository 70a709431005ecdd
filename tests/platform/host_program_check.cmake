# The host program as a user runs it, on Linux or under Windows (through EMULATOR):
# the same output, the same bytes in the files it writes and the same exit codes.
#   cmake -DPROGRAM=mp2mconfig -DEMULATOR=wine64|"" -DWORK=dir -DSOURCE=repo
#         -DEXPECTED=dir -P host_program_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(fixtures ${SOURCE}/tests/streaminfo/fixtures)

# run(expected_exit output_variable arguments...)
function(run expected_exit output)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE exit_code)
  if(NOT exit_code STREQUAL expected_exit)
    message(FATAL_ERROR "mp2mconfig ${ARGN}: exit ${exit_code}, expected ${expected_exit}\n${out}${err}")
  endif()
  # The console writes CR LF on Windows; the files are compared byte for byte below.
  string(REPLACE "\r" "" out "${out}")
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

function(expect_text actual expected_file)
  file(READ ${EXPECTED}/${expected_file} expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "output differs from ${expected_file}:\n${actual}")
  endif()
endfunction()

function(expect_bytes file expected_file)
  file(READ ${file} actual HEX)
  file(READ ${EXPECTED}/${expected_file} expected HEX)
  if(NOT actual STREQUAL expected)
    file(READ ${file} text)
    message(FATAL_ERROR "${file} differs from ${expected_file}:\n${text}")
  endif()
endfunction()

run(0 out info)
expect_text("${out}" info.txt)

run(0 out show ${fixtures}/ffmpeg_dvd.mpg)
expect_text("${out}" show_stream.txt)

# Written new, then over the existing file, which must come out the same.
run(0 out convert ${SOURCE}/examples/dvd.cfg ${WORK}/dvd.cfg)
expect_bytes(${WORK}/dvd.cfg convert_dvd.cfg)
run(0 out convert ${SOURCE}/examples/dvd.cfg ${WORK}/dvd.cfg)
expect_bytes(${WORK}/dvd.cfg convert_dvd.cfg)

run(0 out convert ${fixtures}/ffmpeg_svcd.mpg ${WORK}/svcd.ini)
expect_bytes(${WORK}/svcd.ini convert_stream.ini)

file(GLOB left RELATIVE ${WORK} ${WORK}/*)
list(SORT left)
if(NOT left STREQUAL "dvd.cfg;svcd.ini")
  message(FATAL_ERROR "files left in the work folder: ${left}")
endif()

run(3 out show ${WORK}/missing.cfg)
run(2 out --module ${WORK}/missing.module info)
run(1 out bogus)
