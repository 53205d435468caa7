# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DIN=text -DOUT=file -P windows_text_file.cmake: the text with CR LF
# line ends.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
