(set 'i 0)
(until (= i 3000000) (setq i (+ i 1)))
(println i)
(exit)
