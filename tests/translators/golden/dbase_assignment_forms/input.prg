x (
do while
? "after"
