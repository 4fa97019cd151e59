(DEFUN DOWN (N) (IF (= N 0) 0 (+ 1 (DOWN (- N 1)))))
(DOWN 1000000)
