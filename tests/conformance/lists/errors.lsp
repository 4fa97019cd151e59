; Argument counts are tested first, kinds after every argument is evaluated.
(CONS 1)
;;; next run
(CONS 1 2 3)
;;; next run
(ATOM)
;;; next run
(ATOM 1 2)
;;; next run
(NTH 1)
;;; next run
(NTH 0 NIL)
;;; next run
(NTH 'X '(A))
;;; next run
(NTH 'X 5)
;;; next run
(NTH 1 2)
;;; next run
(NTH 'X (PRINC 1))
;;; next run
(NULL 1 2)
;;; next run
(MEMBER 1 NIL)
;;; next run
(MEMBER 1)
;;; next run
(MEMBER (PRINC 1) 5)
;;; next run
(SEARCH 1)
;;; next run
(SEARCH X (PRINC 1))
;;; next run
(LIST (PRINC 1) X (PRINC 2))
;;; next run
; No argument at all is a wrong argument count for these too.
(CAR)
;;; next run
(CDR)
;;; next run
(FIRST)
;;; next run
(REST)
;;; next run
(NULL)
;;; next run
; A new pair is no place: SETF cannot write through it into the list it holds.
(SETQ K '(2 3))
(SETF (CONS 1 K) 5)
;;; next run
K
