# dovr_add_host_library(NAME SOURCES ... ENTRY src VERSION_SCRIPT map LIBS ...)
# One library the ERP host loads. The kits and subsystems are linked in
# statically and stay hidden; the version script exports the host's entry
# points and nothing else. The entry source (the main block that runs at
# load) goes into the link last, so the kits' own static objects are ready
# before it runs.
function(dovr_add_host_library name)
  cmake_parse_arguments(L "" "ENTRY;VERSION_SCRIPT" "SOURCES;LIBS" ${ARGN})
  add_library(${name}_carga STATIC ${L_ENTRY})
  target_link_libraries(${name}_carga PRIVATE ${L_LIBS})
  add_library(${name} SHARED ${L_SOURCES})
  target_link_libraries(${name} PRIVATE ${L_LIBS} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_carga>")
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${L_VERSION_SCRIPT}" "LINKER:--no-undefined" "LINKER:--exclude-libs,ALL")
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    LINK_DEPENDS ${L_VERSION_SCRIPT})
endfunction()
