# Writes IN to OUT with CR LF line ends (the game's text files use them; the sources
# keep plain line ends). Usage: cmake -DIN=... -DOUT=... -P crlf.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
