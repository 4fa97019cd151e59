; The argument count is tested before anything is evaluated.
(ISNUM)
;;; next run
(ISNUM 1 2)
;;; next run
(ISSTR (PRINC 1) 2)
;;; next run
(ISSYM)
;;; next run
(ISBOOL 1 2)
;;; next run
(ISCONS)
;;; next run
(ISVAR)
;;; next run
(ISVAR A B)
;;; next run
(ISNUM X)
