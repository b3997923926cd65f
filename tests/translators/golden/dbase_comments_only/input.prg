** a comment
&& another
/* a block
   comment */
// line comment
