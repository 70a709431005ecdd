# mp2m_export_only(target symbol...): a shared library of the module's family that
# exports exactly the named C symbols (marked MP2M_EXPORT in the sources) and finds its
# siblings beside itself.
function(mp2m_export_only target)
  set_target_properties(${target} PROPERTIES PREFIX "")
  if(WIN32)
    # A PE image exports what is marked __declspec(dllexport) and nothing else; the
    # loader looks beside the module by itself. No import library is wanted: hosts load
    # the family at run time.
    target_sources(${target} PRIVATE ${MP2M_DLL_ENTRY_SOURCE})
    target_link_options(${target} PRIVATE -Wl,--exclude-all-symbols -Wl,--no-undefined)
    return()
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.version)
  list(JOIN ARGN "; " globals)
  file(WRITE ${script} "{ global: ${globals}; local: *; };\n")
  set_target_properties(${target} PROPERTIES
    # Built with the install RUNPATH: CMake's build RUNPATH would end in an empty
    # entry, which makes the loader search the current directory.
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN"
    LINK_DEPENDS ${script})
  # The family is loaded with every symbol bound at once; -z now says so in the file, so
  # that the loader also makes the PLT's GOT read-only after relocation (full RELRO).
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${script} -Wl,--exclude-libs,ALL -Wl,-z,now)
  # A sanitizer runtime lives in the executable: the library leaves its symbols undefined.
  if(NOT MP2M_SANITIZE AND NOT MP2M_SANITIZE_THREAD AND NOT MP2M_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# mp2m_library_includes(target): a library of src/ includes its own headers by file
# name and those of the folders below it as "folder/header.h"; its own folder is its
# only private include path.
function(mp2m_library_includes target)
  target_include_directories(${target}
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
    PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
endfunction()

# mp2m_static_runtime(target...): links the C++ runtime into a Qt-free library or
# program. Only C types cross their boundaries, so each can carry its own copy, and a
# process that uses them is spared the relocations and symbol lookups of the shared
# libstdc++, which cost more than a recognition. The Qt side keeps the runtime it shares
# with Qt. --gc-sections leaves out the parts of the runtime copy nothing calls (two
# fifths of each file). Not under the sanitizers: a hidden copy of the run time would
# bypass their allocator.
option(MP2M_STATIC_RUNTIME "Link libstdc++ and libgcc statically into the Qt-free parts" ON)
function(mp2m_static_runtime)
  if(NOT MP2M_STATIC_RUNTIME OR MP2M_SANITIZE OR MP2M_SANITIZE_THREAD OR MP2M_FUZZ
     OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
    # The copy's emergency exception buffer must not be lost per load. On Windows it goes
    # back from the entry point of each library of the family (MP2M_DLL_ENTRY_SOURCE);
    # elsewhere the copy has no such buffer: its thrown objects come from our allocator,
    # whose reserve lies in zeroed data.
    if(WIN32)
      target_compile_definitions(${target} PRIVATE MP2M_OWN_CXX_RUNTIME)
    else()
      target_sources(${target} PRIVATE
        ${PROJECT_SOURCE_DIR}/src/platform/posix/static_runtime_terminate.cpp
        ${PROJECT_SOURCE_DIR}/src/platform/posix/static_runtime_exceptions.cpp)
      # Code and read-only data in one segment: each load maps two segments, not four.
      target_link_options(${target} PRIVATE -Wl,-z,noseparate-code)
    endif()
  endforeach()
endfunction()
