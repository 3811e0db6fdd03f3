# Run by `cmake --install` after the program and its libraries are in place:
# each loses its debug information (in a RelWithDebInfo build some twenty-five
# times its code). With DW_KEEP_DEBUG set that information is kept beside it
# in .debug/NAME.debug, which gdb finds through the file's debug link.
#
# Set before it runs: DW_OBJCOPY, DW_KEEP_DEBUG, DW_STRIPPED_FILES (paths
# below the prefix).
if(NOT DW_OBJCOPY)
  message(STATUS "objcopy not found: the installed program keeps its debug information")
  return()
endif()
foreach(relative IN LISTS DW_STRIPPED_FILES)
  set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${relative}")
  if(NOT EXISTS "${file}")
    continue()
  endif()
  set(strip --strip-debug --strip-unneeded)
  if(DW_KEEP_DEBUG)
    get_filename_component(folder "${file}" DIRECTORY)
    get_filename_component(name "${file}" NAME)
    set(debug "${folder}/.debug/${name}.debug")
    file(MAKE_DIRECTORY "${folder}/.debug")
    execute_process(COMMAND "${DW_OBJCOPY}" --only-keep-debug "${file}" "${debug}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot keep the debug information of ${file}")
    endif()
    list(APPEND strip "--add-gnu-debuglink=${debug}")
  endif()
  execute_process(COMMAND "${DW_OBJCOPY}" ${strip} "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${file}")
  endif()
  message(STATUS "Stripped: ${file}")
endforeach()
