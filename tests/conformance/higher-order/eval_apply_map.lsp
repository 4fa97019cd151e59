(EVAL '(+ 1 2))
(SETQ X 'Y)
(SETQ Y 5)
(EVAL X)
(EVAL 5)
(DEFUN ADD (A B) (+ A B))
(APPLY + '(1 2 3))
(APPLY 'ADD '(1 2))
(APPLY ADD '(1 2))
(APPLY (LAMBDA (X) (* X X)) '(4))
(SETQ G CAR)
(APPLY G '('(1 2)))
(G '(1 2))
(SETQ Z 7)
(APPLY ADD '(Z 1))
(MAP (LAMBDA (X) (* X X)) '(1 2 3))
(MAP ADD NIL)
(MAP 'NOT '(T NIL))
(EVAL)
;;; next run
(EVAL 1 2)
;;; next run
(DEFUN F (X) X)
(EVAL F)
;;; next run
(EVAL CAR)
;;; next run
(APPLY ADD '(1))
;;; next run
(APPLY CAR '((1 2)))
;;; next run
(MAP 'ADD '(1 2))
;;; next run
(MAP ADD)
