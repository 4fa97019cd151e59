( 1 2
;;; next run
)
;;; next run
"abc
;;; next run
')
;;; next run
(PRINC 1) '