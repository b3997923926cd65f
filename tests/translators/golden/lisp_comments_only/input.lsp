; one

; two
