; A list whose last rest is made the list itself, and a list that is its own
; first element, print up to the cell met again.
(SETQ C (LIST 1 2 3))
(SETF (CDR (CDR (CDR C))) C)
C
(CAR (CDR (CDR (CDR C))))
(SETQ D (LIST 1 2))
(SETF (CAR D) D)
D
(SETQ E (LIST 'A 'B))
(SETQ F (LIST E E))
