()
(ignored