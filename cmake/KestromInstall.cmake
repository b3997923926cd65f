# `cmake --install`: the program in bin/, its read-only data in share/kestrom/
# (what the build tree keeps in _internal/, less the files a run writes), and
# what a desktop needs to offer it: launcher, icon, AppStream data, man page.
set(KESTROM_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/kestrom)

install(TARGETS kestrom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KESTROM_INTERNAL_DIR}/locales/en_us/LC_MESSAGES/kestrom.mo.gz
        DESTINATION ${KESTROM_INSTALL_DATA}/locales/en_us/LC_MESSAGES)
# From the sources: the build tree's copies may hold what a run left there.
install(DIRECTORY data/img data/samples data/temp DESTINATION ${KESTROM_INSTALL_DATA})
install(FILES data/topics.txt DESTINATION ${KESTROM_INSTALL_DATA})

# The day of the build (SOURCE_DATE_EPOCH when set, for a reproducible one).
string(TIMESTAMP KESTROM_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(data/desktop/kestrom.metainfo.xml ${CMAKE_BINARY_DIR}/desktop/kestrom.metainfo.xml @ONLY)
configure_file(data/desktop/kestrom.1 ${CMAKE_BINARY_DIR}/desktop/kestrom.1 @ONLY)
install(FILES data/desktop/kestrom.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/kestrom.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Named after the component id, the program's application id in AppStream's spelling.
install(FILES ${CMAKE_BINARY_DIR}/desktop/kestrom.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME zandor_nonprofit.quillery.kestrom.metainfo.xml)
install(FILES ${CMAKE_BINARY_DIR}/desktop/kestrom.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
