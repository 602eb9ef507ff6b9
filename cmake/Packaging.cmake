# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# The Debian package (cpack -G DEB in the build folder): what cmake --install
# places, with the libraries it links found by dpkg-shlibdeps and, named here,
# what the programs load at run time without linking it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarneko)
set(CPACK_PACKAGE_VENDOR "Zarneko developers")
set(CPACK_PACKAGE_CONTACT "Zarneko developers <zarneko@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cards for the New Year lotto (tombala), made and printed")
set(CPACK_PACKAGE_DESCRIPTION
  "Zarneko Kart makes numbered cards for the 90-number New Year lotto and
prints them four to an A4 sheet over the shop's card picture. Zarneko
Çekiliş is the caller's window for game night, and zarneko-kart finds any
card by its number from the command line. The programs speak Turkish.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/zarneko/zarneko-kart")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window fonts and their metric-compatible stand-ins, Qt's Turkish texts
# for the standard dialogs, CUPS, which the programs load when they first
# print, and the SQLite driver of the register of printed cards (a plugin Qt
# loads by name, which no library check can find).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-liberation2, fonts-dejavu-core, fonts-wine, qt6-translations-l10n, libcups2, libqt6sql6-sqlite")
# The caller reads its calls aloud with espeak-ng's Turkish voice through
# sox's player; without them it says so once and plays on silently.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "espeak-ng, sox")

include(CPack)
