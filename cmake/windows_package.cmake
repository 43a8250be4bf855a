# `cpack -G ZIP` in the Windows build folder (`make package-windows`) makes
# vortaniq-<version>-windows-x64.zip: one folder with the program, which needs no DLL, the README
# as text, the user's guide and the sample board.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vortaniq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME vortaniq-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts Gerber photoplotter files into EAGLE scripts")
set(CPACK_STRIP_FILES ON)

include(CPack)
