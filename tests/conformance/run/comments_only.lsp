; Nothing here but comments and blanks:
   ; the run writes nothing at all.

; not even a line break
