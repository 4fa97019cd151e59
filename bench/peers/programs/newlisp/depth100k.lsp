(define (down n) (if (= n 0) 0 (+ 1 (down (- n 1)))))
(println (down 100000))
(exit)
