# What `cmake --install` puts where: the program, its manual page, its bash completion, and the
# user's guide with the sample board as documentation. The program reads none of them. On
# Windows everything lies in one folder: the program, the README as text with CR LF, the user's
# guide and the sample board.
if(WIN32)
  install(TARGETS vortaniq RUNTIME DESTINATION .)
  set(vortaniq_readme_text ${CMAKE_CURRENT_BINARY_DIR}/README.TXT)
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/README.md vortaniq_readme)
  string(REPLACE "\n" "\r\n" vortaniq_readme "${vortaniq_readme}")
  file(WRITE ${vortaniq_readme_text} "${vortaniq_readme}")
  install(FILES ${vortaniq_readme_text} examples/VORTINFO.TXT examples/BOARD.WHL
          examples/BOARD.GBR DESTINATION .)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS vortaniq RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES examples/VORTINFO.TXT examples/BOARD.WHL examples/BOARD.GBR
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES completion/vortaniq.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME vortaniq)

# Manual pages are installed compressed where gzip is at hand (-n: no name or time stamp, so the
# file is the same on every build).
set(vortaniq_man_page ${CMAKE_CURRENT_SOURCE_DIR}/doc/vortaniq.1)
find_program(VORTANIQ_GZIP gzip)
if(VORTANIQ_GZIP)
  set(vortaniq_man_page_gz ${CMAKE_CURRENT_BINARY_DIR}/vortaniq.1.gz)
  add_custom_command(
    OUTPUT ${vortaniq_man_page_gz}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${VORTANIQ_GZIP} -DINPUT=${vortaniq_man_page}
            -DOUTPUT=${vortaniq_man_page_gz} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/gzip_file.cmake
    DEPENDS ${vortaniq_man_page} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/gzip_file.cmake
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(vortaniq_man_page ALL DEPENDS ${vortaniq_man_page_gz})
  install(FILES ${vortaniq_man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${vortaniq_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
