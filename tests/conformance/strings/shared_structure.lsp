; STRING of structure shared many times over writes only what a text holds:
; A below would print as about 2^41 pieces.
(SETQ A (LIST 1))
(SETQ I 0)
(LOOP (SETQ A (LIST 7 A A)) (SETQ I (+ I 1)) (UNTIL (= I 40) DONE))
(STRING A)
(STRLEN (STRING A))
; The text is cut inside a number as anywhere else.
(STRING '(123456789 123456789 123456789 123456789))
; A list whose text fits is written whole.
(STRING '(1 (2 3) "x" NIL))
