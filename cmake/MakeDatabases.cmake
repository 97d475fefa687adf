# Writes the shipped database files into OUT_DIR from the SQL in DATA_DIR.
# A file that already exists is left alone: rebuilding never touches the user's draws and formulas.
find_program(SQLITE3 sqlite3 REQUIRED)
file(MAKE_DIRECTORY ${OUT_DIR})
set(edition_files formula.mdb trelmoor.mdb vandrel.mdb
    formula1.mdb formula2.mdb formula3.mdb formula4.mdb formula5.mdb formula6.mdb)
function(make_db file sql)
  if(NOT EXISTS ${OUT_DIR}/${file})
    # A partial file of an interrupted build would make the script fail: start afresh.
    file(REMOVE ${OUT_DIR}/${file}.tmp)
    execute_process(COMMAND ${SQLITE3} -bail ${OUT_DIR}/${file}.tmp INPUT_FILE ${sql} RESULT_VARIABLE rc
                    OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      file(REMOVE ${OUT_DIR}/${file}.tmp)
      message(FATAL_ERROR "could not write ${file}")
    endif()
    file(RENAME ${OUT_DIR}/${file}.tmp ${OUT_DIR}/${file})
    message(STATUS "wrote ${file}")
  endif()
endfunction()
foreach(f IN LISTS edition_files)
  make_db(${f} ${DATA_DIR}/edition.sql)
endforeach()
make_db(Wxset.mdb ${DATA_DIR}/wxset.sql)
