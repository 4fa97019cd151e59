; Each argument's kind is tested right after its own evaluation.
(STRLEN 5)
;;; next run
(STRLEN "a" "b")
;;; next run
(STRLEN)
;;; next run
(CONCAT "a" 1)
;;; next run
(CONCAT "a" (PRINC 1) (PRINC 2))
;;; next run
(SYMBOL 'ABC)
;;; next run
(SYMBOL)
;;; next run
(STRING)
;;; next run
(STRING 1 2)
;;; next run
(SUBSTRING "abcde" 6)
;;; next run
(SUBSTRING "abcde" 1 6)
;;; next run
(SUBSTRING (CONCAT) 1)
;;; next run
(SUBSTRING 5 1)
;;; next run
(SUBSTRING "abc" "1")
;;; next run
(SUBSTRING "abc" 1 "x")
;;; next run
(SUBSTRING "abc")
;;; next run
(SUBSTRING "abc" 1 2 3)
;;; next run
(SUBSTRING 5 (PRINC 1))
;;; next run
(SUBSTRING "abc" "1" (PRINC 2))
;;; next run
; The positions are checked against the length after both are evaluated.
(SUBSTRING "abc" 9 (PROGN (PRINC 2) 1))
