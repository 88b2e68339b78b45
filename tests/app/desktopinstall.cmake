# Installs the build into a fresh prefix and validates what a desktop reads
# there: the desktop entry, the AppStream metainfo, and the tree as a whole
# (the entry, the icon and the metainfo naming each other).
# Run as: cmake -DBUILD_DIR=... -DWORK_DIR=... -P desktopinstall.cmake
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${prefix}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${what}:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc})")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

set(entry "${prefix}/share/applications/com.lumbrook.quenda.desktop")
set(metainfo "${prefix}/share/metainfo/com.lumbrook.quenda.metainfo.xml")
foreach(f "${prefix}/bin/quenda" "${entry}" "${metainfo}"
          "${prefix}/share/icons/hicolor/scalable/apps/com.lumbrook.quenda.svg")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate or appstreamcli is missing; bash scripts/deps.sh installs them")
endif()
# Hints and warnings count too: the entry is ours to keep clean.
run("desktop-file-validate" "${DESKTOP_FILE_VALIDATE}" "${entry}")
if(NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate has remarks")
endif()
run("appstreamcli validate" "${APPSTREAMCLI}" validate --no-net "${metainfo}")
run("appstreamcli validate-tree" "${APPSTREAMCLI}" validate-tree --no-net "${prefix}")
