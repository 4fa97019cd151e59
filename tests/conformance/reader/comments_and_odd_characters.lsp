'(A ; a comment
B)
(DEFUN F (X)
; a comment line
(+ X 1))
(F 1)
'(A # B)
()
(+ 1 1)
; only a comment
#
(+ 2 2) ; last line comment without a line break