; cons and rest copy their whole list argument in newLISP (lists are values),
; which makes the CONS-and-CDR program quadratic there; push and pop are its
; constant-time way to add and take the first element.
(set 'l '() 'i 0)
(until (= i 200000) (push i l) (setq i (+ i 1)))
(set 's 0)
(while l (setq s (+ s (pop l))))
(println s)
(exit)
