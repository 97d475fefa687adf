# Makes the folders that the import dialogs open beside the programs, "历史号码" (history text
# files) and "公式文本" (formula text files), puts the draw history 1993-2025 into "历史号码" as a
# history text file ready to import, and puts a starter formula file of each edition into "公式文本"
# (formulas that the program's formula search found on that history; see
# bench/tools/starter_formulas.cpp).
# A folder or file that already exists is left alone: rebuilding never touches the user's files.
file(MAKE_DIRECTORY "${OUT_DIR}/历史号码" "${OUT_DIR}/公式文本")

function(copy_once source target)
  if(EXISTS "${OUT_DIR}/${target}")
    return()
  endif()
  # Copied under a temporary name first, so that an interrupted build leaves no partial file.
  file(REMOVE "${OUT_DIR}/${target}.tmp")
  file(COPY_FILE "${DATA_DIR}/${source}" "${OUT_DIR}/${target}.tmp" RESULT rc)
  if(NOT rc EQUAL 0)
    file(REMOVE "${OUT_DIR}/${target}.tmp")
    message(FATAL_ERROR "could not write ${OUT_DIR}/${target}: ${rc}")
  endif()
  file(RENAME "${OUT_DIR}/${target}.tmp" "${OUT_DIR}/${target}")
  message(STATUS "wrote ${target}")
endfunction()

copy_once(marksix-1993-2025.txt "历史号码/历史号码1993-2025.txt")
copy_once(starter-formula.txt "公式文本/特码版入门公式.txt")
copy_once(starter-trelmoor.txt "公式文本/平特版入门公式.txt")
copy_once(starter-pexlund.txt "公式文本/平位版第1位入门公式.txt")
copy_once(starter-vandrel.txt "公式文本/平码版入门公式.txt")
