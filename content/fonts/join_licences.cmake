# Writes OUT: HEAD followed by each file of SOURCES ("|"-separated) under a ruled title.
string(REPLACE "|" ";" SOURCES "${SOURCES}")
file(READ ${HEAD} text)
foreach(src ${SOURCES})
  file(READ ${src} body)
  string(APPEND text "\n==============================================================================\n${src}\n==============================================================================\n\n${body}")
endforeach()
file(WRITE ${OUT} "${text}")
