(defun down (n) (if (= n 0) 0 (+ 1 (down (- n 1)))))
(format t "~D~%" (down 100000))
