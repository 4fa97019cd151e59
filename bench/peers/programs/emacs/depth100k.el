(setq max-lisp-eval-depth 10000000 max-specpdl-size 10000000)
(defun down (n) (if (= n 0) 0 (+ 1 (down (- n 1)))))
(princ (format "%d\n" (down 100000)))
