# SPDX-License-Identifier: MIT
# The table of marks and the results the program must compute from it,
# apart from the program (src/marks.cpp): the checks hold the program,
# README.md and the man page to them.
set(marks_table 12 32 45 13 19)
set(marks_sum 121)
set(marks_average 24)

# The forms the documents say them in: the count, as a word too; the table
# as a list ("12, 32, 45") and in prose ("12, 32 and 45"); and the mean
# that the integer division does not give ("24.2").
list(LENGTH marks_table marks_count)
set(marks_count_word "${marks_count}")
set(words zero one two three four five six seven eight nine ten eleven twelve)
if(marks_count LESS_EQUAL 12)
  list(GET words ${marks_count} marks_count_word)
endif()
list(JOIN marks_table ", " marks_list)
string(REGEX REPLACE ", ([0-9]+)$" " and \\1" marks_prose "${marks_list}")
math(EXPR tenths "${marks_sum} * 10 / ${marks_count}")
math(EXPR whole "${tenths} / 10")
math(EXPR tenth "${tenths} % 10")
set(marks_mean "${whole}.${tenth}")
unset(words)
unset(tenths)
unset(whole)
unset(tenth)
