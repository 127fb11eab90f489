# The README as it is installed, beside the licence Debian names copyright:
# cmake -DIN=README.md -DOUT=... -P readme.cmake
file(READ ${IN} text)
string(REPLACE "](LICENSE)" "](copyright)" text "${text}")
file(WRITE ${OUT} "${text}")
