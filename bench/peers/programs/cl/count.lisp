(defvar *i* 0)
(loop (when (= *i* 3000000) (return)) (setq *i* (+ *i* 1)))
(format t "~D~%" *i*)
