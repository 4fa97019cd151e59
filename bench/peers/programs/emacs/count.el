(setq i 0)
(while (/= i 3000000) (setq i (+ i 1)))
(princ (format "%d\n" i))
