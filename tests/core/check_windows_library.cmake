# Checks a DLL of the family as a Windows host sees it: exactly the named exports, and
# imports from the system only (the compiler's run time is linked in).
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DLIBRARY=gui_mp2m.dll
#         -DEXPORTS=MP2MConfigGetAPIExt[,name...] -P check_windows_library.cmake
# objdump translates its headings: read them in English.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE= ${OBJDUMP} -p ${LIBRARY}
  OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${headers}")
foreach(entry IN LISTS imports)
  string(REPLACE "DLL Name: " "" name "${entry}")
  string(TOLOWER "${name}" name)
  if(NOT name MATCHES "^(kernel32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\\.dll$")
    message(FATAL_ERROR "${LIBRARY} imports ${name}, which is not part of Windows")
  endif()
endforeach()

# The name table: lines "\t[   0] name" after "[Ordinal/Name Pointer] Table".
string(FIND "${headers}" "[Ordinal/Name Pointer] Table" start)
set(names)
if(start GREATER -1)
  string(SUBSTRING "${headers}" ${start} -1 table)
  string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" rows "${table}")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "\n\t\\[ *[0-9]+\\] " "" name "${row}")
    list(APPEND names ${name})
  endforeach()
endif()
list(SORT names)
string(REPLACE "," ";" expected "${EXPORTS}")
list(SORT expected)
if(NOT "${names}" STREQUAL "${expected}")
  message(FATAL_ERROR "${LIBRARY} must export exactly '${expected}', exports: '${names}'")
endif()
