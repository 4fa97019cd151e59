; The generator starts at seed 0 in every new program and is never reseeded;
; it carries on from one run to the next.
(RAND 10)
(RAND 10)
;;; next run
(RAND 10)
(RAND 10)
(RAND 10)
(RAND 1)
(RAND 0)
(RAND 65535)
(RAND 100)
(RAND -1)
