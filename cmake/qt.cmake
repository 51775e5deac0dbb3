# The Linux program: its resources, the benchmarks and the desktop integration.
qt_add_resources(game resources PREFIX "/" BASE resources
  FILES resources/flag.xpm resources/kelmora-saper.png)

add_executable(kelmora-saper src/Project1.cpp)
target_link_libraries(kelmora-saper PRIVATE game)

include(GNUInstallDirs)
install(TARGETS kelmora-saper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(KELMORA_BENCHMARKS)
  add_subdirectory(bench)
endif()

# Desktop integration: menu entry, icon in the hicolor theme, AppStream metadata,
# the manual page, the licence and the changes.
option(KELMORA_INSTALL_DOCS "Install the licence and the changelog (a Debian package has its own)" ON)
# The menu entry starts the program where it is installed: the prefix is the one the
# install is given (cmake --install --prefix), so the entry is written then, not when
# CMake configures. DESTDIR, a staging root, is left out of it.
set(desktop_in ${CMAKE_CURRENT_SOURCE_DIR}/packaging/kelmora-saper.desktop.in)
set(desktop_out ${CMAKE_CURRENT_BINARY_DIR}/install/kelmora-saper.desktop)
install(CODE "
  set(bindir \"${CMAKE_INSTALL_BINDIR}\")
  if(IS_ABSOLUTE \"\${bindir}\")
    set(CMAKE_INSTALL_FULL_BINDIR \"\${bindir}\")
  else()
    set(CMAKE_INSTALL_FULL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
  endif()
  configure_file(\"${desktop_in}\" \"${desktop_out}\" @ONLY)
")
install(FILES ${desktop_out} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/kelmora-saper.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/kelmora-saper.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.kelmora.saper.metainfo.xml)
install(FILES resources/kelmora-saper.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES resources/kelmora-saper.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
if(KELMORA_INSTALL_DOCS)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES debian/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
