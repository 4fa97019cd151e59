; AND and OR take the truth a value carries whatever its kind: 0 for what the
; reader and most operators make, 1 for a pair that CONS built in the record
; of a true value.
(OR 'L '(1 2 3))
(OR 5 "text")
(OR (CONS 1 NIL))
(OR (CONS 1 T))
(AND (CONS 1 T) (CONS 2 T))
(SETQ P (CONS 1 T))
(OR P)
(OR (CAR (LIST T)))
