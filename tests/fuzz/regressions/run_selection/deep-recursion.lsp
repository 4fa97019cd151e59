(DEFUN DOWN (N) (IF (= N 0) 0 (+ 1 (DOWN (- N 1)))))
(DOWN 100000)
(DOWN 5)
