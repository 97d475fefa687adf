# Makes the folders that the import dialogs open beside the programs, "历史号码" (history text
# files) and "公式文本" (formula text files), and puts the draw history 1993-2025 into "历史号码"
# as a history text file ready to import.
# A folder or file that already exists is left alone: rebuilding never touches the user's files.
file(MAKE_DIRECTORY "${OUT_DIR}/历史号码" "${OUT_DIR}/公式文本")
set(history_file "${OUT_DIR}/历史号码/历史号码1993-2025.txt")
if(NOT EXISTS "${history_file}")
  # Copied under a temporary name first, so that an interrupted build leaves no partial file.
  file(REMOVE "${history_file}.tmp")
  file(COPY_FILE "${DATA_DIR}/marksix-1993-2025.txt" "${history_file}.tmp" RESULT rc)
  if(NOT rc EQUAL 0)
    file(REMOVE "${history_file}.tmp")
    message(FATAL_ERROR "could not write ${history_file}: ${rc}")
  endif()
  file(RENAME "${history_file}.tmp" "${history_file}")
  message(STATUS "wrote 历史号码/历史号码1993-2025.txt")
endif()
